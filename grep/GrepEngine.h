#pragma once
// The search engine: one compiled expression and the scan of one file into the result tree.
