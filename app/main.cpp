#include "ui/Application.h"
#include "ui/StartUp.h"

// The program takes no arguments of its own; Qt reads its own from the command line.
int StartApplication(int argc, char* argv[])
{
    TApplication application(argc, argv);
    return RunStartUp();
}

int main(int argc, char* argv[])
{
    return StartApplication(argc, argv);
}
