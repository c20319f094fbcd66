#pragma once

#include "model/growth.h"
#include "plots/chart_catalog.h"
