#pragma once
// The directory walker: files a mask selects, depth first, with a callback per file and per
// subdirectory.
