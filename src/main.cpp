#include "app/startup.h"

int main(int argc, char *argv[])
{
    return kestova::startup(argc, argv);
}
