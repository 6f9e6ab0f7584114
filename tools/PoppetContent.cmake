# Build rules that make ${POPPET_CONTENT_DIR} from content/. One build step per category folder of item art
# (its SVGs are the step's dependencies, so editing one SVG re-packs only that category, and inside it only the
# atlases the SVG is in), one per single sprite, one that checks the catalogue first and one that writes
# database.db last. Steps write files only when their bytes change and touch a stamp in the cache folder,
# which is what the build tracks.

set(_src ${PROJECT_SOURCE_DIR}/content)
set(_out ${POPPET_CONTENT_DIR})
set(_cache ${CMAKE_CURRENT_BINARY_DIR}/content-cache)
set(_stamps ${_cache}/stamps)
file(MAKE_DIRECTORY ${_stamps} ${_out})

set(POPPET_FONT_DIRS /usr/share/fonts/truetype/quicksand /usr/share/fonts/truetype/comfortaa
    CACHE STRING "Folders whose .ttf files are copied to Fonts/")

# librsvg draws SVG text through fontconfig, whose caches live until exit; under the sanitizers the leak
# checker would fail the build over them. The leaks are not ours (the pipeline's own tests run with it on).
set(_run "")
if(POPPET_SANITIZE)
  set(_run ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
endif()

set(_catalogue ${_src}/catalogue/categories.csv ${_src}/catalogue/items.csv ${_src}/catalogue/collections.csv)
set(_settings "")
if(EXISTS ${_src}/catalogue/pipeline.json)
  set(_settings ${_src}/catalogue/pipeline.json)
endif()

# The optional files the game's authoring screens write (added rows, saved places): steps rerun when they change.
set(_catalogue_optional)
foreach(_optional authored_items.csv position_overrides.csv)
  if(EXISTS ${_src}/catalogue/${_optional})
    list(APPEND _catalogue_optional ${_src}/catalogue/${_optional})
  endif()
endforeach()
# Configure again when catalogue files appear or disappear.
file(GLOB _catalogue_present CONFIGURE_DEPENDS ${_src}/catalogue/*.csv)
set(_missing "")
foreach(f IN LISTS _catalogue)
  if(NOT EXISTS ${f})
    list(APPEND _missing ${f})
  endif()
endforeach()
if(_missing)
  string(JOIN ", " _missing_text ${_missing})
  message(WARNING "The catalogue sources are not all there yet (${_missing_text}); poppet_content fails until they are.")
  add_custom_target(poppet_content ALL
    COMMAND ${CMAKE_COMMAND} -E echo "error: missing catalogue sources: ${_missing_text}"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
  return()
endif()

# A short, unique step name for a resource or folder.
function(_poppet_step_key out text)
  string(MAKE_C_IDENTIFIER "${text}" readable)
  string(MD5 hash "${text}")
  string(SUBSTRING "${hash}" 0 8 hash)
  set(${out} "${readable}_${hash}" PARENT_SCOPE)
endfunction()

# --- Item art: one step per category folder -------------------------------------------------------------
file(GLOB_RECURSE _item_svgs CONFIGURE_DEPENDS ${_src}/art/items/*.svg)
list(SORT _item_svgs)

# The check step looks for every item's SVG; it has to run again when files come or go, but not when one
# is edited, so it depends on this list rather than on the SVGs.
string(JOIN "\n" _art_list ${_item_svgs})
set(_art_list_file ${_cache}/item-art.txt)
set(_old_art_list "")
if(EXISTS ${_art_list_file})
  file(READ ${_art_list_file} _old_art_list)
endif()
if(NOT _old_art_list STREQUAL "${_art_list}\n")
  file(WRITE ${_art_list_file} "${_art_list}\n")
endif()

set(_check_stamp ${_stamps}/check.stamp)
set(_slices "")
if(EXISTS ${_src}/ui/slices.json)
  set(_slices ${_src}/ui/slices.json)
endif()
add_custom_command(OUTPUT ${_check_stamp}
  COMMAND ${_run} $<TARGET_FILE:poppet_builddb> --check --source ${_src}
  COMMAND ${CMAKE_COMMAND} -E touch ${_check_stamp}
  DEPENDS poppet_builddb ${_catalogue} ${_catalogue_optional} ${_settings} ${_slices} ${_art_list_file}
  COMMENT "Checking the catalogue sources"
  VERBATIM)

set(_folders "")
foreach(svg IN LISTS _item_svgs)
  file(RELATIVE_PATH rel ${_src}/art/items ${svg})
  get_filename_component(folder "${rel}" DIRECTORY)
  if(folder STREQUAL "")
    message(WARNING "${svg} is not inside a category folder of content/art/items; it is not used")
    continue()
  endif()
  _poppet_step_key(key "${folder}")
  if(NOT DEFINED _folder_${key})
    list(APPEND _folders ${key})
    set(_folder_${key} "${folder}")
  endif()
  list(APPEND _folder_svgs_${key} ${svg})
endforeach()

set(_item_stamps "")
foreach(key IN LISTS _folders)
  set(stamp ${_stamps}/items_${key}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${_run} $<TARGET_FILE:poppet_pack> items --source ${_src} --out ${_out} --cache ${_cache}
            --path ${_folder_${key}}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS poppet_pack ${_folder_svgs_${key}} ${_catalogue} ${_catalogue_optional} ${_settings} ${_check_stamp}
    COMMENT "Packing the ${_folder_${key}} atlases"
    VERBATIM)
  list(APPEND _item_stamps ${stamp})
endforeach()

# --- database.db, after the atlases (it takes item positions from them) ----------------------------------
set(_db_stamp ${_stamps}/database.stamp)
add_custom_command(OUTPUT ${_db_stamp}
  BYPRODUCTS ${_out}/database.db
  COMMAND ${_run} $<TARGET_FILE:poppet_builddb> --source ${_src} --cache ${_cache} --out ${_out}/database.db
  COMMAND ${CMAKE_COMMAND} -E touch ${_db_stamp}
  DEPENDS poppet_builddb ${_catalogue} ${_catalogue_optional} ${_settings} ${_check_stamp} ${_item_stamps}
  COMMENT "Building database.db"
  VERBATIM)

# --- Single sprites ----------------------------------------------------------------------------------------
set(_single_stamps "")
macro(_poppet_single svg resource)
  _poppet_step_key(_key "${resource}")
  set(_stamp ${_stamps}/single_${_key}.stamp)
  set(_extra "")
  if("${resource}" MATCHES "^UI/")
    set(_extra ${_slices})
  endif()
  add_custom_command(OUTPUT ${_stamp}
    BYPRODUCTS ${_out}/${resource}.png ${_out}/${resource}.sprite.json
    COMMAND ${_run} $<TARGET_FILE:poppet_pack> single --source ${_src} --out ${_out} --svg ${svg}
            --resource ${resource}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS poppet_pack ${svg} ${_settings} ${_extra}
    COMMENT "Drawing ${resource}"
    VERBATIM)
  list(APPEND _single_stamps ${_stamp})
endmacro()

# <folder under content/> <resource folder>: every SVG below becomes <resource folder>/<relative name>.
macro(_poppet_single_folder folder resourceFolder)
  file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS ${_src}/${folder}/*.svg)
  list(SORT _svgs)
  foreach(_svg IN LISTS _svgs)
    file(RELATIVE_PATH _rel ${_src}/${folder} ${_svg})
    string(REGEX REPLACE "\\.svg$" "" _name "${_rel}")
    if("${folder}" STREQUAL "ui" AND "${_name}" STREQUAL "no_item")
      _poppet_single(${_svg} "CosmeticsRes/no_item")  # the inventory's picture of an empty slot
    else()
      _poppet_single(${_svg} "${resourceFolder}/${_name}")
    endif()
  endforeach()
endmacro()

_poppet_single_folder(ui UI)
_poppet_single_folder(art/icons CategoriesIcons)
_poppet_single_folder(art/collections CollectionThumbnailRes)
_poppet_single_folder(art/effects Effects)

# --- Sounds and fonts, copied ------------------------------------------------------------------------------
set(_copies "")
macro(_poppet_copy source target)
  add_custom_command(OUTPUT ${_out}/${target}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${_out}/${target}
    DEPENDS ${source}
    COMMENT "Copying ${target}"
    VERBATIM)
  list(APPEND _copies ${_out}/${target})
endmacro()

file(GLOB _music CONFIGURE_DEPENDS ${_src}/audio/music/*.ogg)
foreach(f IN LISTS _music)
  get_filename_component(name ${f} NAME)
  _poppet_copy(${f} Audio/Music/${name})
endforeach()
file(GLOB _sfx CONFIGURE_DEPENDS ${_src}/audio/sfx/*.wav)
foreach(f IN LISTS _sfx)
  get_filename_component(name ${f} NAME)
  _poppet_copy(${f} Audio/Sfx/${name})
endforeach()

# Settings records (ads network, ad unit identifiers, remote-config server values): "<name>" -> <name>.json.
file(GLOB _settings CONFIGURE_DEPENDS ${_src}/settings/*.json)
foreach(f IN LISTS _settings)
  get_filename_component(name ${f} NAME)
  _poppet_copy(${f} ${name})
endforeach()

set(_fonts "")
foreach(dir IN LISTS POPPET_FONT_DIRS)
  file(GLOB found ${dir}/*.ttf)
  list(APPEND _fonts ${found})
endforeach()
if(NOT _fonts)
  message(WARNING "No fonts found in ${POPPET_FONT_DIRS} (install fonts-quicksand and fonts-comfortaa); Fonts/ stays empty")
endif()
foreach(f IN LISTS _fonts)
  get_filename_component(name ${f} NAME)
  _poppet_copy(${f} Fonts/${name})
endforeach()
# The fonts' licence (SIL OFL) must travel with every copy of them; the credits carry its full text.
if(_fonts)
  _poppet_copy(${_src}/CREDITS.md Fonts/CREDITS.md)
endif()
_poppet_copy(${_src}/CREDITS.md CREDITS.md)

add_custom_target(poppet_content ALL
  DEPENDS ${_db_stamp} ${_item_stamps} ${_single_stamps} ${_copies})
