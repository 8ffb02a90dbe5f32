# Lays the site out in SITE: the build's files, the page and its scripts, the art, the fonts,
# the icons (drawn from the wind turbine's sprite) and the service worker listing them all.
file(MAKE_DIRECTORY ${SITE}/fonts)
foreach(f voltmere.js voltmere.wasm voltmere.data)
  file(COPY_FILE ${BUILD}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()
file(GLOB page ${ROOT}/platform/web/site/*)
file(COPY ${page} DESTINATION ${SITE})
file(COPY ${ROOT}/assets/sprites DESTINATION ${SITE})

# Our faces: the desktop's standard, Cyrillic and Arabic ones. CJK texts use the phone's own
# fonts (a CJK face is tens of megabytes).
foreach(pair "VoltmereSans-Bold.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
             "VoltmereCyrillic-Bold.ttf=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
             "VoltmereArabic-Bold.ttf=/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 from)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "${from} is missing (scripts/install-deps.sh web)")
  endif()
  file(COPY_FILE ${from} ${SITE}/fonts/${name} ONLY_IF_DIFFERENT)
endforeach()

# The icon: the turbine sprite on the sea's blue; PNG sizes drawn by the browser itself.
file(READ ${ROOT}/assets/sprites/windplant.svg turbine)
string(REGEX REPLACE "<svg[^>]*>" "" turbine "${turbine}")
string(REPLACE "</svg>" "" turbine "${turbine}")
file(READ ${ROOT}/platform/web/icon.svg.in icon)
string(REPLACE "@TURBINE@" "${turbine}" icon "${icon}")
file(WRITE ${SITE}/icon.svg "${icon}")
find_program(CHROMIUM NAMES chromium chromium-browser)
foreach(size 192 512)
  if(NOT EXISTS ${SITE}/icon-${size}.png OR ${SITE}/icon.svg IS_NEWER_THAN ${SITE}/icon-${size}.png)
    if(NOT CHROMIUM)
      message(FATAL_ERROR "chromium is needed to draw the icons (scripts/install-deps.sh web)")
    endif()
    file(WRITE ${BUILD}/icon-${size}.html
      "<html><body style='margin:0;background:transparent'><img src='${SITE}/icon.svg' width='${size}' height='${size}' style='display:block'></body></html>")
    execute_process(COMMAND ${CHROMIUM} --headless=new --no-sandbox --disable-gpu --hide-scrollbars
        --default-background-color=00000000 --window-size=${size},${size}
        --screenshot=${SITE}/icon-${size}.png file://${BUILD}/icon-${size}.html
      RESULT_VARIABLE drawn OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
    if(NOT drawn EQUAL 0 OR NOT EXISTS ${SITE}/icon-${size}.png)
      message(FATAL_ERROR "chromium could not draw icon-${size}.png")
    endif()
  endif()
endforeach()

# The service worker caches exactly these files; its version is their digest.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(listed "'./'")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} d)
  string(APPEND digests "${f}${d}")
  string(APPEND listed ", '${f}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${ROOT}/platform/web/sw.js.in worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${listed}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
