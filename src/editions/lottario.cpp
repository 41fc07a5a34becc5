// rvarko: the Lottario edition.
#include "editions/edition.h"

int main() {
    return varko::run_edition(varko::lottario_profile());
}
