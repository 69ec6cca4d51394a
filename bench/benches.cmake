# tz_bench(<file name without .cpp> DEPS <libraries>)
tz_bench(bench_model DEPS tz_model)
tz_bench(bench_lookups DEPS tz_model)
tz_bench(bench_list_ops DEPS tz_model)
tz_bench(bench_files DEPS tz_session tz_files)
tz_bench(bench_main_window DEPS tz_ui_main)
tz_bench(bench_contact_sections DEPS tz_files)
tz_bench(bench_legacy_files DEPS tz_session tz_import_siblings)
tz_bench(bench_sibling_tz3910 DEPS tz_session tz_import_siblings)
if(TARGET bench_sibling_tz3910)
  target_sources(bench_sibling_tz3910 PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/tz3910_file_builder.cpp
                                              ${PROJECT_SOURCE_DIR}/tests/support/versioned_file_builder.cpp
                                              ${PROJECT_SOURCE_DIR}/tests/support/payload_builder.cpp)
endif()
tz_bench(bench_startup DEPS tz_ui_main)
tz_bench(bench_contact_image DEPS tz_radio_image)
tz_bench(bench_image_master DEPS tz_radio_image)
if(TARGET bench_image_master)
  target_sources(bench_image_master PRIVATE ${PROJECT_SOURCE_DIR}/tests/radio/image/full_codeplug.cpp)
endif()
tz_bench(bench_radio_link DEPS tz_radio_link)
if(TARGET bench_radio_link)
  target_sources(bench_radio_link PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/fake_radio.cpp)
endif()
tz_bench(bench_channel_edit DEPS tz_model)
tz_bench(bench_csv DEPS tz_session tz_exchange_csv)
tz_bench(bench_zone_edit DEPS tz_model)
tz_bench(bench_json DEPS tz_exchange_json tz_model)
tz_bench(bench_standard_import DEPS tz_import_standard)
tz_bench(bench_tz1750_files DEPS tz_session tz_import_siblings)
if(TARGET bench_tz1750_files)
  target_sources(bench_tz1750_files PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/payload_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/versioned_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/line_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tz1750_file_builder.cpp)
endif()
tz_bench(bench_tz7020_files DEPS tz_session tz_import_siblings)
if(TARGET bench_tz7020_files)
  target_sources(bench_tz7020_files PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/payload_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/versioned_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/line_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tw27_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tz7020_file_builder.cpp)
endif()
if(TARGET bench_json AND simdjson_FOUND)
  target_link_libraries(bench_json PRIVATE simdjson::simdjson)
  target_compile_definitions(bench_json PRIVATE TZ_BENCH_SIMDJSON=1)
endif()
# The start-up subject is the program itself; its baseline a program of its own that shows an empty
# main window, linking Qt Widgets and nothing else (not named bench_*, so bench.sh does not run it
# by itself); beside it a reference with controls like the program's first window, in plain Qt.
if(TARGET bench_startup)
  foreach(reference baseline_empty_window baseline_window_controls)
    add_executable(${reference} ${reference}.cpp)
    target_link_libraries(${reference} PRIVATE Qt6::Widgets)
    target_include_directories(${reference} PRIVATE ${PROJECT_SOURCE_DIR}/src)   # the report, header only
    set_target_properties(${reference} PROPERTIES AUTOMOC OFF)
    add_dependencies(bench_startup ${reference})
  endforeach()
  add_dependencies(bench_startup tz6240ii)
  target_compile_definitions(bench_startup PRIVATE
    TZ_PROGRAM="$<TARGET_FILE:tz6240ii>"
    TZ_BASELINE_WINDOW="$<TARGET_FILE:baseline_empty_window>"
    TZ_CONTROLS_WINDOW="$<TARGET_FILE:baseline_window_controls>")
endif()
tz_bench(bench_update DEPS tz_tools_maintenance)
if(TARGET bench_update)
  target_sources(bench_update PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/fake_radio.cpp)
endif()
tz_bench(bench_factory_dump DEPS tz_tools_maintenance)
tz_bench(bench_recordings DEPS tz_tools_recordings)
tz_bench(bench_zfln4x_files DEPS tz_session tz_import_siblings)
if(TARGET bench_zfln4x_files)
  target_sources(bench_zfln4x_files PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/payload_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/versioned_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/zfln4x_file_builder.cpp)
endif()
tz_bench(bench_sibling_files DEPS tz_session tz_import_siblings)
if(TARGET bench_sibling_files)
  target_sources(bench_sibling_files PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/payload_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/versioned_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/line_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/sibling_family_files.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tl720_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tw27_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tz1750_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tz3910_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tz5130_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tz6240_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/tz7020_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/zf_ln4_file_builder.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/zfln4x_file_builder.cpp)
endif()
tz_bench(bench_memory DEPS tz_session tz_exchange_csv tz_files)
