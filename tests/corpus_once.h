// SPDX-License-Identifier: GPL-3.0-or-later
// The corpus tables, loaded once for the whole test or benchmark program.
#pragma once

#include "corpus/ayah_tables.h"

namespace velmora::test {

inline const CorpusTables& Corpus() {
    static const CorpusTables tables = LoadCorpusTables();
    return tables;
}

}  // namespace velmora::test
