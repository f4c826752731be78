#pragma once
// Layered icons (the tree-view image format) drawn from text rows: each
// character names the layer of its pixel ('0' ... '9', then 'a' ... 'z'),
// '.' or ' ' leaves the pixel free. Icons are program data.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/tree_view.h"

TreeImage Icon_From_Rows(std::initializer_list<std::string_view> rows, std::vector<int> colours);
