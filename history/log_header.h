#pragma once

#include <QString>

// The column header the weather log writer puts at the top of each file;
// the reader knows it and skips it.
QString logHeaderLine();
