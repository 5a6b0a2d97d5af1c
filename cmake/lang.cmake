# The languages: each translator's PO file is compiled at build time into the game's own
# catalogue (data/lang/<code>.cat in the build's data folder), and refused when msgfmt --check
# or the placeholder check fails. English is the template itself.
find_program(TINYTILL_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TINYTILL_PYTHON3 python3)
find_program(TINYTILL_MSGFMT msgfmt)
set(TINYTILL_BUILD_DATA_DIR ${CMAKE_BINARY_DIR}/generated)
set(lang_src ${CMAKE_SOURCE_DIR}/data/lang)
set(lang_out ${TINYTILL_BUILD_DATA_DIR}/lang)
set(lang_tool ${CMAKE_SOURCE_DIR}/tools/lang/compile_po.py)
set(lang_outputs)
if(TINYTILL_PYTHON3 AND TINYTILL_MSGFMT)
  file(GLOB lang_pos CONFIGURE_DEPENDS ${lang_src}/*.po)
  foreach(po ${lang_pos})
    get_filename_component(code ${po} NAME_WE)
    add_custom_command(OUTPUT ${lang_out}/${code}.cat
      COMMAND ${TINYTILL_PYTHON3} ${lang_tool} ${po} ${lang_out}/${code}.cat
      DEPENDS ${po} ${lang_tool}
      COMMENT "Compiling the ${code} catalogue")
    list(APPEND lang_outputs ${lang_out}/${code}.cat)
  endforeach()
  add_custom_command(OUTPUT ${lang_out}/en.cat
    COMMAND ${TINYTILL_PYTHON3} ${lang_tool} --template ${lang_src}/tinytill.pot ${lang_out}/en.cat
    DEPENDS ${lang_src}/tinytill.pot ${lang_tool}
    COMMENT "Compiling the English catalogue")
  list(APPEND lang_outputs ${lang_out}/en.cat)
else()
  message(WARNING "python3 or msgfmt (gettext) missing: the game plays in English only")
endif()
# What ICU makes of whole amounts in each language's money, for the tests to hold the game's
# own formatting against; numbers in words are shipped (data/lang/*.numbers) and a test checks
# them against ICU's spell-out.
set(TINYTILL_ICU_PYTHON "")
if(TINYTILL_PYTHON3)
  execute_process(COMMAND ${TINYTILL_PYTHON3} -c "import icu" RESULT_VARIABLE icu_missing
                  OUTPUT_QUIET ERROR_QUIET)
  if(icu_missing EQUAL 0)
    set(TINYTILL_ICU_PYTHON ${TINYTILL_PYTHON3})
    add_custom_command(OUTPUT ${lang_out}/money_cases.tsv
      COMMAND ${TINYTILL_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/lang/money_cases.py ${lang_out}/money_cases.tsv
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/lang/money_cases.py ${lang_src}/languages.json
      COMMENT "Asking ICU how each language writes money")
    list(APPEND lang_outputs ${lang_out}/money_cases.tsv)
  else()
    message(STATUS "python3-icu missing: the money and numbers checks against ICU are skipped")
  endif()
endif()
add_custom_target(lang_catalogues ALL DEPENDS ${lang_outputs})

# The checks of the language files, called once the test programs exist.
function(tinytill_lang_tests game_tests)
  add_dependencies(${game_tests} lang_catalogues)
  if(TINYTILL_ICU_PYTHON)
    target_compile_definitions(${game_tests} PRIVATE
      TINYTILL_MONEY_CASES="${lang_out}/money_cases.tsv")
    add_test(NAME lang.numbers_match_icu
      COMMAND ${TINYTILL_ICU_PYTHON} ${CMAKE_SOURCE_DIR}/tools/lang/spell_numbers.py --check
              ${lang_src})
  endif()
  if(TINYTILL_PYTHON3 AND TINYTILL_MSGFMT)
    add_test(NAME lang.broken_catalogues_refused
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/lang/broken_catalogues_refused.sh
              ${TINYTILL_PYTHON3} ${lang_tool})
  endif()
endfunction()
