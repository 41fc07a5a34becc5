// rvarko: the Lottario edition.
#include "editions/edition.h"
#include "editions/profiles.h"

int main(int argc, char** argv) {
    return varko::run_edition(varko::lottario_profile(), argc, argv);
}
