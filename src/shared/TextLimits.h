#pragma once
// How much free text the program takes in one field.

namespace dx {

// The most characters a text column takes from a file or a paste: more than
// any real comment, little enough for a window to show at once.
constexpr int kMaxTextChars = 32767;

} // namespace dx
