// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include "samples/sample_table.h"
#include "ui/chart_page.h"
