// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/read_file.h"
#include "samples/sample_table.h"
