/* A plain C program, no Qt of its own, that shows the About box twice and goes on. */
#include <stdio.h>

#include "pendrel.h"

int main(void) {
    int first = SHOWORVABOUTBOX("Plain Caller", "1.0", "1996 Nobody", "", 0);
    printf("first %d\n", first);
    fflush(stdout);
    int second = SHOWORVABOUTBOX(NULL, NULL, NULL, NULL, 39);
    printf("second %d\n", second);
    printf("goes on\n");
    return 0;
}
