// The window layouts: Standard, Compacte (a tab strip of pages) and
// Verticale, each re-flowed from the measures of the skin in force.
#include "Lettrino_main.h"

void TForm1::show_compact_page(int page)
{
    // Only the Compacte layout has pages to bring forward.
    (void)page;
}
