#pragma once
// Buttons of the collective dialogs that lie over a picture: a button of the
// given size (a blank face the size of the picture's field) with its
// comment shown beside it.

// The button handle; `comment` is UTF-8 or null (none).
int Picture_Button(int x, int y, int width, int height, int code, const char* comment, int activity = 1);
