#pragma once
// Texts from files and command lines made fit for a message: always valid
// UTF-8, whatever the bytes were, and never a control character that would
// break a log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace leveldata {

// The text with each byte that is not part of a UTF-8 character and each
// control character written as an escape (\n, \t, \r, \xNN, or \u00NN for
// the C1 controls); other characters as they are.
std::string Printable(std::string_view text);

// A bad value for a message: Printable, in double quotes (with \" and \\),
// showing at most the first 80 bytes of the text, cut between characters and
// followed by "..." when cut.
std::string Quote(std::string_view text);

}  // namespace leveldata
