// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's resources, shared by bitoved.rc and the code that loads them.
#define kIconResource 1
#define kPhotographResource 2
