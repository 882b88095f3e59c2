/*
 * Compiles names.inc as the body of add_names(), so its entries can use `catalog`.
 */
#include "catalog/names.h"

#include "runtime/catalog.h"

namespace corvaleth {

void add_names(Catalog& catalog) {
#include "catalog/names.inc"
}

}  // namespace corvaleth
