#pragma once
/* The suite's regular-expression library (libOrvRegexp.so): egrep-style expressions (see
   docs/expressions.md), matched in time linear in the text. C interface; no exception
   leaves it. Texts are bytes, read as UTF-8 where they are valid. */
#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define ORV_REGEXP_API __attribute__((visibility("default")))
#else
#define ORV_REGEXP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OrvRegexp OrvRegexp;

/* Compiles a NUL-terminated expression; the library keeps no reference to the text. Sets
   *error_code to 0 on success, otherwise to a code that orv_regexp_error_text explains; the
   handle returned then matches nothing, and orv_regexp_match and orv_regexp_free accept it. */
ORV_REGEXP_API OrvRegexp* orv_regexp_compile(const char* expression, uint16_t* error_code);

/* Matches a NUL-terminated line: 0 when the expression matches somewhere in it, any other
   value when it does not. `area` (4 bytes, may be NULL) is reserved: the library stores 0. */
ORV_REGEXP_API int orv_regexp_match(const OrvRegexp* regexp, const char* text, uint32_t* area);

/* Frees a handle; NULL and the handle of a failed compile are accepted. */
ORV_REGEXP_API void orv_regexp_free(OrvRegexp* regexp);

/* The reason for an error code, e.g. "missing )". Static text. */
ORV_REGEXP_API const char* orv_regexp_error_text(uint16_t error_code);

/* Search over a buffer of many lines, for callers that match line by line and want to skip
   the lines that cannot match. `text` (not NUL-terminated) begins at a line start; lines end
   at CR, LF or CR LF; a line's text is its first 255 bytes up to any zero byte. `folded`:
   the caller upper-cases a-z in each line before orv_regexp_match.
   Returns -1 when this handle offers no such search (then match every line), 0 when no line
   whose text lies wholly in the buffer matches, or, for the first place that may hold a match, its
   offsets in *start and *end: no line before the one holding *start matches. The result is 2
   when [*start, *end) lying inside a line's text proves that the line matches, 1 when the
   line must still be matched with orv_regexp_match. With length 0 the call tells whether the
   search is offered (-1 or 0). */
ORV_REGEXP_API int orv_regexp_find(const OrvRegexp* regexp, int folded, const char* text, size_t length,
                                   size_t* start, size_t* end);

#ifdef __cplusplus
}
#endif
