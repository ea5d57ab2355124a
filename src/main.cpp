// The program's entry point: everything else starts in kestova::startup.
#include "app/startup.h"

int main(int argc, char *argv[])
{
    return kestova::startup(argc, argv);
}
