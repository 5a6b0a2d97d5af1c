# The voice banks: each language's clips spoken at build time (tools/voice/make_bank.py, over
# Festival for English, espeak-ng for the others, SoX and opusenc), into <out_dir>/<lang>.bank,
# .index and .manifest.json.
#
#   tinytill_voice_bank(<lang> <out_dir>)   adds the target voice_bank_<lang>
#   TINYTILL_VOICE_LANGUAGES                 every language with a clips list in data/voice/
#
# The bank is made again only when its inputs change: data/voice/<lang>/clips.tsv, the
# recordings in data/voice/<lang>/recorded/ and the tool. Every build on the machine (release,
# asan, fuzz, web) shares the banks already made in TINYTILL_VOICE_CACHE, by the hash of their
# inputs, so the synthesiser runs once. Without the programs (an old machine) the target makes
# nothing and the game plays without a voice.
include_guard(GLOBAL)

option(TINYTILL_VOICE_BANK "Make the voice banks (off: the game plays without a voice)" ON)
set(TINYTILL_VOICE_CACHE "${CMAKE_SOURCE_DIR}/build/voice-cache" CACHE PATH
    "Folder of the voice banks already made, one folder per hash of their inputs")

# Programs of this machine, also in a cross build (the browser's).
find_program(TINYTILL_PYTHON3 NAMES python3 NO_CMAKE_FIND_ROOT_PATH)
find_program(TINYTILL_TEXT2WAVE text2wave NO_CMAKE_FIND_ROOT_PATH)
find_program(TINYTILL_SOX sox NO_CMAKE_FIND_ROOT_PATH)
find_program(TINYTILL_OPUSENC opusenc NO_CMAKE_FIND_ROOT_PATH)
find_program(TINYTILL_ESPEAK espeak-ng NO_CMAKE_FIND_ROOT_PATH)

# English first: it is the game's default and the one the page always has.
set(TINYTILL_VOICE_LANGUAGES en es pt-BR fr hi ar zh-CN)

function(tinytill_voice_bank lang out_dir)
  set(target voice_bank_${lang})
  set(source ${CMAKE_SOURCE_DIR}/data/voice/${lang})
  set(tool ${CMAKE_SOURCE_DIR}/tools/voice/make_bank.py)
  # A recording added or taken away configures again, and so makes the bank again.
  file(GLOB recorded CONFIGURE_DEPENDS ${source}/recorded/*)
  set(missing)
  # English is spoken by Festival, every other language by espeak-ng.
  set(synth ESPEAK)
  if(lang STREQUAL "en")
    set(synth TEXT2WAVE)
  endif()
  foreach(program PYTHON3 ${synth} SOX OPUSENC)
    if(NOT TINYTILL_${program})
      string(TOLOWER ${program} name)
      list(APPEND missing ${name})
    endif()
  endforeach()
  if(NOT TINYTILL_VOICE_BANK)
    message(STATUS "Voice bank ${lang}: not made (TINYTILL_VOICE_BANK is off); "
                   "the game plays without a voice")
    add_custom_target(${target})
    return()
  elseif(missing)
    list(JOIN missing ", " missing)
    message(STATUS "Voice bank ${lang}: no ${missing} (scripts/setup.sh installs them); "
                   "the game plays without a voice")
    add_custom_target(${target})
    return()
  endif()
  set(outputs ${out_dir}/${lang}.bank ${out_dir}/${lang}.index ${out_dir}/${lang}.manifest.json)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${TINYTILL_PYTHON3} ${tool} --lang ${lang} --clips ${source}/clips.tsv
            --recorded ${source}/recorded --out ${out_dir} --cache ${TINYTILL_VOICE_CACHE}
    DEPENDS ${tool} ${source}/clips.tsv ${recorded}
    COMMENT "Voice bank ${lang}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
