// The page calls: each forwards to the page's script (site/voltmere-page.js, global Voltmere).
#include "platform/web/PageCalls.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, vm_canvas_width, (), { return Voltmere.canvasWidth(); });
// WebFrontend::Attach keeps this height to turn the page's y-down pointer positions into the
// engine's y-up ones: at height 800, y 100 becomes 700.
EM_JS(int, vm_canvas_height, (), { return Voltmere.canvasHeight(); });
EM_JS(float, vm_pixel_ratio, (), { return Voltmere.pixelRatio(); });
EM_JS(float, vm_inset, (int edge), { return Voltmere.inset(edge); });
EM_JS(void, vm_clear, (int r, int g, int b), { Voltmere.clear(r, g, b); });
EM_JS(void, vm_chunk_begin, (int id, int side), { Voltmere.chunkBegin(id, side); });
EM_JS(void, vm_chunk_end, (), { Voltmere.chunkEnd(); });
// Draw asks once after composing a frame; 1 makes it redraw everything next time, even when the
// digests have not changed.
EM_JS(int, vm_missed, (), { return Voltmere.missed() ? 1 : 0; });
EM_JS(void, vm_chunk_copy, (int id, int x, int y, int w, int h), { Voltmere.chunkCopy(id, x, y, w, h); });
EM_JS(void, vm_screen_fit, (), { Voltmere.screenFit(); });
// UTF8ToString makes a JavaScript string during the call, so the page keeps no pointer into the
// caller's std::string.
EM_JS(void, vm_sprite_name, (int id, const char* name), { Voltmere.spriteName(id, UTF8ToString(name)); });
EM_JS(void, vm_sprite, (int id, float x, float y, float w, float h, int mode, int exact, int r, int g, int b, int a,
                        int flip, float rotation, float pivotX, float pivotY, float corner), {
    Voltmere.sprite(id, x, y, w, h, mode, exact, r, g, b, a, flip, rotation, pivotX, pivotY, corner);
});
EM_JS(void, vm_rect, (float x, float y, float w, float h, int r, int g, int b, int a), { Voltmere.rect(x, y, w, h, r, g, b, a); });
EM_JS(void, vm_line, (float x0, float y0, float x1, float y1, float width, int r, int g, int b, int a), {
    Voltmere.line(x0, y0, x1, y1, width, r, g, b, a);
});
EM_JS(void, vm_clip, (float x, float y, float w, float h), { Voltmere.clip(x, y, w, h); });
EM_JS(void, vm_unclip, (), { Voltmere.unclip(); });
EM_JS(void, vm_text, (const char* utf8, const char* font, const char* language, float x, float y, float w, float h,
                      float px, int column, int row, int r, int g, int b, int a, int shadow), {
    Voltmere.text(UTF8ToString(utf8), UTF8ToString(font), UTF8ToString(language), x, y, w, h, px, column, row, r, g, b, a,
                  shadow);
});
// HEAPF32 is indexed in floats, so the byte address is divided by 4, and each point takes two
// floats: address 4096 with 3 points gives elements 1024 up to 1030. The subarray is a view of the
// program's memory, not a copy.
EM_JS(void, vm_polyline, (const float* points, int count, float width, int r, int g, int b, int a), {
    Voltmere.polyline(HEAPF32.subarray(points >> 2, (points >> 2) + 2 * count), width, r, g, b, a);
});
// The same byte-to-float indexing, but `count` is single samples here, not pairs. The page again
// gets a view, which shows the clip only while its samples stay where they are.
EM_JS(void, vm_clip_define, (int id, const float* samples, int count, int sampleRate), {
    Voltmere.defineClip(id, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), sampleRate);
});
// `id` must have gone through vm_clip_define first; WebAudio::Id does that before its caller gets
// the number. PlayQueued passes only volumes above 0 and at most 1.
EM_JS(void, vm_clip_play, (int id, float volume), { Voltmere.playClip(id, volume); });
EM_JS(char*, vm_store_text, (), { return Voltmere.newCString(Voltmere.storeText()); });
EM_JS(char*, vm_store_error, (), { return Voltmere.newCString(Voltmere.storeError()); });
EM_JS(void, vm_store_commit, (const char* utf8), { Voltmere.commitStore(UTF8ToString(utf8)); });
EM_JS(int, vm_store_failing, (), { return Voltmere.state.commitFailing ? 1 : 0; });
EM_JS(void, vm_start_loop, (), { Voltmere.startLoop(); });
EM_JS(void, vm_first_frame, (), { Voltmere.firstFrame(); });
EM_JS(void, vm_open_address, (const char* utf8), { Voltmere.openAddress(UTF8ToString(utf8)); });
// Unlike the store texts, the result is not wrapped in newCString here: askText itself must return
// an address in the program's memory, and a JavaScript null arrives as a null pointer.
EM_JS(char*, vm_ask_text, (const char* title, const char* initial), {
    return Voltmere.askText(UTF8ToString(title), UTF8ToString(initial));
});
EM_JS(void, vm_leave, (), { Voltmere.leave(); });
EM_JS(void, vm_fail, (const char* utf8), { Voltmere.fail(UTF8ToString(utf8)); });
// clang-format on
