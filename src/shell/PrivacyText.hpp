#pragma once
// The game's own privacy text, assets/text/privacy.txt, built into the game:
// what the privacy popup's Read shows when no policy address is configured.
// Lines as the file breaks them.
const char* PrivacyText();
