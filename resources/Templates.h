// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/MenuTemplate.h"
#include "resources/WindowTemplate.h"

// Every window template and menu of the application, found by id. A window's template lives in
// a file of its own (Template<Name>.cpp) and is listed in the tables of Templates.cpp.

const WindowTemplate* FindWindowTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
