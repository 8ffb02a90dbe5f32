// The page's side of the web front end (site/voltmere-page.js), called from C++. Positions
// are canvas pixels with y down; colours are bytes. Sprites, clips and texts are drawn by the
// browser: SVG pictures rasterized at the size drawn, texts shaped by the canvas.
#pragma once

#include <cstdint>

extern "C" {

// --- drawing ------------------------------------------------------------------------------
int vm_canvas_width();
int vm_canvas_height();
// Canvas pixels per CSS pixel (the device's pixel ratio).
float vm_pixel_ratio();
// Canvas pixels the status bar, a notch or the gesture bar take at an edge: 0 top, 1 right,
// 2 bottom, 3 left (the page's env(safe-area-inset-*)).
float vm_inset(int edge);
void vm_clear(int r, int g, int b);
// The world's chunks (engine/render/WorldLayerPlan.h): drawing goes to chunk `id`'s canvas of
// side x side pixels (made on first use) until vm_chunk_end; vm_chunk_copy puts its top-left
// w x h pixels on the screen at (x, y). vm_screen_fit sizes the screen's canvas to the page, as
// vm_clear does.
void vm_chunk_begin(int id, int side);
void vm_chunk_end();
// 1 when something drawn since the last call is not drawn as it will be (a picture not yet
// decoded, a face still loading): what was drawn must be drawn again. Resets.
int vm_missed();
void vm_chunk_copy(int id, int x, int y, int w, int h);
void vm_screen_fit();
// Gives a sprite name its number; the page loads its picture (through sprites.json).
void vm_sprite_name(int id, const char* name);
// mode: 0 the whole box, 1 fitted with its proportions, 2 stretched with unscaled corners of
// `corner` pixels. exact 0: rasterized in size steps (while zooming).
void vm_sprite(int id, float x, float y, float w, float h, int mode, int exact, int r, int g, int b, int a, int flip,
               float rotation, float pivotX, float pivotY, float corner);
void vm_rect(float x, float y, float w, float h, int r, int g, int b, int a);
void vm_line(float x0, float y0, float x1, float y1, float width, int r, int g, int b, int a);
void vm_clip(float x, float y, float w, float h);
void vm_unclip();
// A text asking for `font` (engine::fonts; "" standard) in the language `language`. column
// 0..2 left, centre, right; row 0..2 upper, middle, lower. Best fit: it wraps when the box has
// room for a second line and takes smaller letters, down to a share of `px`; what still
// does not fit is squeezed into the box. shadow: a soft drop shadow under light letters.
void vm_text(const char* utf8, const char* font, const char* language, float x, float y, float w, float h, float px,
             int column, int row, int r, int g, int b, int a, int shadow);
// A line through `count` points (x, y pairs), `width` pixels wide.
void vm_polyline(const float* points, int count, float width, int r, int g, int b, int a);

// --- sound --------------------------------------------------------------------------------
void vm_clip_define(int id, const float* samples, int count, int sampleRate);
void vm_clip_play(int id, float volume);

// --- the store (IndexedDB, read whole before the game starts) -----------------------------
// The store's text as read at load (malloc'd; the caller frees it), or null when there was none.
char* vm_store_text();
// Why the browser's storage could not be read, or null (malloc'd).
char* vm_store_error();
// Journals the whole store's text in localStorage at once, then writes it in one IndexedDB
// transaction; the page's next start takes the newer of the two.
void vm_store_commit(const char* utf8);
// 1 from a commit that did not land (the browser's storage full, say) until one lands, else 0.
int vm_store_failing();

// --- the page -----------------------------------------------------------------------------
// Starts the page's frame loop: it calls voltmere_tick on an animation frame, again after the
// wait that returns, or at the next animation frame when input comes during the wait.
void vm_start_loop();
void vm_first_frame();
void vm_open_address(const char* utf8);
// The page's text entry: what the player typed (malloc'd), or null when they cancelled.
char* vm_ask_text(const char* title, const char* initial);
// Leaves the page after a quit; where there is nothing to go back to, it shows "tap to
// play", which calls voltmere_resume.
void vm_leave();
void vm_fail(const char* utf8);
}
