# The page's languages (included by cmake/web.cmake): each language's catalogue and numbers in
# words in web-stage/lang/, its font cut in web-stage/fonts/ and its voice bank, when it has one,
# in web-stage/voice/; make_page.js gives the page their hashed names, and the page fetches only
# the chosen language's. Sets web_lang_outputs and the target tinytill_web_languages.
#
# The font cuts, one per language (tools/lang/font_cut.py): the letters of the language's
# catalogue, numbers in words, money and name, from Debian's Noto fonts for the scripts the text
# font has not (Devanagari, Arabic, Chinese) and from DejaVu Sans for the accented letters of the
# others. Each is cut again whenever the language's catalogue or numbers change, so a new text
# never meets a font without its letters. The desktop keeps the system's whole fonts: nothing
# travels there, and a text from outside the catalogue (the fetched policy text) still finds
# every letter.
set(lang_font_tool ${CMAKE_SOURCE_DIR}/tools/lang/font_cut.py)
set(lang_font_noto /usr/share/fonts/truetype/noto CACHE PATH "Folder of Debian's Noto Sans fonts")
set(lang_font_cjk /usr/share/fonts/opentype/noto CACHE PATH "Folder of Debian's Noto CJK fonts")
# The first cut of the text font (cmake/web.cmake), which a Latin language's cut leaves out.
set(lang_font_besides "U+0020-007E,U+00B1,U+2026")

# Which font draws which language's letters: family in the page, regular and bold files.
function(tinytill_lang_font code family regular bold)
  set(out ${web_stage}/fonts)
  set(catalogue ${TINYTILL_BUILD_DATA_DIR}/lang/${code}.cat)
  set(numbers ${TINYTILL_DATA_DIR}/lang/${code}.numbers)
  string(REGEX REPLACE "#.*" "" regular_file ${regular})
  string(REGEX REPLACE "#.*" "" bold_file ${bold})
  set(extra)
  if(family STREQUAL "TT DejaVu Sans")
    set(extra --besides ${lang_font_besides})
  endif()
  add_custom_command(OUTPUT ${out}/${code}.woff2 ${out}/${code}-Bold.woff2 ${out}/${code}.json
    COMMAND ${TINYTILL_FONT_PYTHON} ${lang_font_tool} ${code} ${catalogue} ${numbers}
            ${TINYTILL_DATA_DIR}/lang/languages.json ${family} ${regular} ${bold} ${out} ${extra}
    DEPENDS ${lang_font_tool} ${catalogue} ${numbers} ${TINYTILL_DATA_DIR}/lang/languages.json
            ${regular_file} ${bold_file}
    COMMENT "Cutting the ${code} font for the page"
    VERBATIM)
  list(APPEND lang_font_outputs ${out}/${code}.woff2 ${out}/${code}-Bold.woff2 ${out}/${code}.json)
  set(lang_font_outputs ${lang_font_outputs} PARENT_SCOPE)
endfunction()

set(lang_font_outputs)
if(TARGET lang_catalogues)
  file(GLOB lang_font_pos CONFIGURE_DEPENDS ${TINYTILL_DATA_DIR}/lang/*.po)
  foreach(po ${lang_font_pos})
    get_filename_component(code ${po} NAME_WE)
    if(code STREQUAL "hi")
      tinytill_lang_font(${code} "TT Noto Sans Devanagari"
        ${lang_font_noto}/NotoSansDevanagari-Regular.ttf ${lang_font_noto}/NotoSansDevanagari-Bold.ttf)
    elseif(code STREQUAL "ar")
      tinytill_lang_font(${code} "TT Noto Sans Arabic"
        ${lang_font_noto}/NotoSansArabic-Regular.ttf ${lang_font_noto}/NotoSansArabic-Bold.ttf)
    elseif(code STREQUAL "zh-CN")
      # The collection's third face is the Simplified Chinese one.
      tinytill_lang_font(${code} "TT Noto Sans CJK SC"
        "${lang_font_cjk}/NotoSansCJK-Regular.ttc#2" "${lang_font_cjk}/NotoSansCJK-Bold.ttc#2")
    else()
      tinytill_lang_font(${code} "TT DejaVu Sans"
        ${TINYTILL_DEJAVU_DIR}/DejaVuSans.ttf ${TINYTILL_DEJAVU_DIR}/DejaVuSans-Bold.ttf)
    endif()
  endforeach()
endif()

# The texts and numbers themselves, and the table of languages the page picks from.
set(web_lang_outputs ${lang_font_outputs})
set(web_lang_voice)
if(TARGET lang_catalogues)
  foreach(po ${lang_font_pos})
    get_filename_component(code ${po} NAME_WE)
    foreach(file ${TINYTILL_BUILD_DATA_DIR}/lang/${code}.cat ${TINYTILL_DATA_DIR}/lang/${code}.numbers)
      get_filename_component(name ${file} NAME)
      add_custom_command(OUTPUT ${web_stage}/lang/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${web_stage}/lang/${name}
        DEPENDS ${file} VERBATIM)
      list(APPEND web_lang_outputs ${web_stage}/lang/${name})
    endforeach()
    # Its voice, when the language has one, beside the English bank; a language whose bank
    # is not there yet plays without a voice.
    if(EXISTS ${CMAKE_SOURCE_DIR}/data/voice/${code}/clips.tsv AND COMMAND tinytill_voice_bank
       AND NOT TARGET voice_bank_${code})
      tinytill_voice_bank(${code} ${web_stage}/voice)
      list(APPEND web_lang_voice voice_bank_${code})
    endif()
  endforeach()
endif()
configure_file(${TINYTILL_DATA_DIR}/lang/languages.json ${web_stage}/lang/languages.json COPYONLY)
add_custom_target(tinytill_web_languages DEPENDS ${web_lang_outputs})
if(TARGET lang_catalogues)
  add_dependencies(tinytill_web_languages lang_catalogues)
endif()
foreach(voice ${web_lang_voice})
  add_dependencies(tinytill_web_languages ${voice})
endforeach()
