#pragma once

#include <QString>

#include "files/atomic_file.h"
