// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/growth.h"
#include "plots/chart_catalog.h"
