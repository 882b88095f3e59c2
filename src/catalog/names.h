#pragma once

namespace corvaleth {

class Catalog;

// Fills the catalog's lists from the text files of this folder.
void add_names(Catalog& catalog);

}  // namespace corvaleth
