# SPDX-License-Identifier: GPL-3.0-or-later
# The go-to box's reading of what is typed and the text an ayah is copied as.
velmora_test(where_logic_tests SOURCES go_to_test.cpp ayah_copy_test.cpp typed_number_test.cpp LIBS velmora_where_logic)
target_compile_definitions(where_logic_tests PRIVATE VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}")
add_dependencies(where_logic_tests velmora_shipped_texts)
