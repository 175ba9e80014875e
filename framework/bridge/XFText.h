// XFText: the one split of a text at a whole separator, for the framework and the layers above it
// (saved lists, table cells, host replies), and the one numbered name ("item%02d", "p%03dPlayed").
// Relies on nothing. Threads: any.
#pragma once

#include <string>
#include <vector>

namespace xftext {

// Appends to `list` the pieces of `text` between the occurrences of `separator`, empty pieces
// kept: "a::b" at ":" gives "a", "", "b"; "" gives one empty piece. An empty separator appends
// the whole text.
void splitAt(const std::string& text, const std::string& separator, std::vector<std::string>& list);

// The printf format filled with one int, whole however long: the numbered node, file and key
// names of the layers ("boxLayer%02d", "showPets_%02d.png").
std::string numbered(const char* format, int n);

}  // namespace xftext
