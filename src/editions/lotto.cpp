// lvarko: the Lotto edition.
#include "editions/edition.h"
#include "editions/profiles.h"

int main(int argc, char** argv) {
    return varko::run_edition(varko::lotto_profile(), argc, argv);
}
