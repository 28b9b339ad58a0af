#pragma once
// Small list helpers shared by the controller's files.
#include <algorithm>
#include <vector>

template <class T>
bool ListContains(const std::vector<T*>& v, const T* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
template <class T>
void ListRemoveFirst(std::vector<T*>& v, const T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
