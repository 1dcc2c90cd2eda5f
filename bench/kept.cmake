# SPDX-License-Identifier: GPL-3.0-or-later
# The start-up part needs a display: xvfb-run -a build/bench/kept_things_bench
add_executable(kept_things_bench kept_things_bench.cpp)
target_link_libraries(kept_things_bench PRIVATE velmora_user_store velmora_ayah_signs velmora_page_logic velmora_corpus)
target_compile_definitions(kept_things_bench PRIVATE
  VELMORA_PROGRAM="$<TARGET_FILE:velmora>"
  VELMORA_SHIPPED_LANGUAGE_DIR="${VELMORA_LANGUAGE_DIR}" VELMORA_SHIPPED_TRANSLATION_DIR="${VELMORA_TRANSLATION_DIR}")
add_dependencies(kept_things_bench velmora velmora_shipped_texts)
