// lvarko: the Lotto edition.
#include "editions/edition.h"

int main() {
    return varko::run_edition(varko::lotto_profile());
}
