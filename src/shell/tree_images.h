#pragma once
// The icons of the object tree: eighteen layered one-bit pictures of 22 x 19
// pixels (folders, sheets, tables, a support triangle, a beam bar, loads, an
// imperfection curve), the table that gives each item kind its icons, and the
// tree views' background and highlight colours. Built once per process and
// handed to the main tree's layout; the application replaces the beam-bar
// icons 13 and 14 by its timber blocks.

#include <array>
#include <vector>

#include "platform/tree_view.h"

inline constexpr int TREE_IMAGE_SLOTS = 200;
inline constexpr int TREE_IMAGE_KINDS = 50;
inline constexpr int TREE_IMAGES_USED = 19;
// The image kind of a support item at a free point (no support, no
// rotational fixity): its own icon instead of the support's.
inline constexpr int TREE_IMAGE_KIND_FREE_POINT = 21;

struct TreeImageSet {
    std::array<const TreeImage*, TREE_IMAGE_SLOTS> Tree_Images{};
    std::array<std::array<int, 4>, TREE_IMAGE_KINDS> Tree_Kind_Images{};
    // Two tables kept for the platform: 17 words (-1 after a reset) and
    // 200 x 17 words (0 after a reset).
    std::array<int, 17> State_Images{};
    std::vector<std::array<int, 17>> Image_States;
    // The icons made for this set (their colours resolved on the palette
    // of the time).
    std::array<TreeImage, TREE_IMAGES_USED> own;
    std::array<bool, TREE_IMAGES_USED> own_made{};
    TreeImage timber_block, timber_folder;
    bool timber_made = false;
    bool reset_done = false;
    bool built = false;
    bool main_layout_done = false;
};
TreeImageSet& Tree_Image_Set();

void Get_Tree_Images();
void Build_Tree_Images();
void Reset_Tree_Images();
void Set_Tree_Image(int index, const TreeImage* image);
void Set_Tree_Kind_Images(int kind, const int* indexes);
// The icon shown for an item kind (null: drawn without image).
const TreeImage* Tree_Image_Of_Kind(int kind);
// Hands the image set to a layout (kind table and images).
void Hand_Tree_Images_To(TreeLayout& layout);
// The tree colours: background (255, 251, 240), highlight (255, 236, 187),
// text the environment's colour -4.
void Set_Tree_Colours();

// The program's own icons (index 0 ... 17) and the application's timber
// icons for 13 and 14 (21 x 18 pixels).
const TreeImage* Own_Tree_Image(int index);
const TreeImage* Timber_Tree_Image(int index);

// A closed folder in the five folder colours: black outline, white light
// edge, shade (128, 128, 64), back (192, 160, 64), front (224, 192, 64).
TreeImage Closed_Folder_Image();

// Tests: forgets the set (the icons themselves are constant).
void Reset_Tree_Image_Set();
