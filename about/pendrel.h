/* The suite's About-box library, libpendrel. */
#ifndef PENDREL_H
#define PENDREL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Shows the suite's About box for the calling program, modally, and returns when it has
   closed: 1 when the user closed it with OK, 2 when any other way (or when it could not be
   shown: no display, or a failure, which an error box reports).
   Each text is read up to its terminating zero, at most 256 bytes, and only during the call;
   a null pointer reads as an empty text. Texts are UTF-8; what is shown is cut to 255 bytes.
   An empty Product shows "Pendrel Quendle"; an empty Comments shows the default comment.
   Country 39 selects the Italian texts, every other value the English ones.
   Call it on the thread that runs the program's windows. A program without a Qt application
   gets one made by the library on its first call, kept for later calls. */
__attribute__((visibility("default")))
int16_t SHOWORVABOUTBOX(const char* Product, const char* Version, const char* Copyright,
                        const char* Comments, int16_t Country);

#ifdef __cplusplus
}
#endif

#endif
