/*
 * Creates the application object, then returns RunSaronel's result as the exit code.
 */
#include "ui/Application.h"
#include "ui/Frmain.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    return RunSaronel(app);
}
