/*
 * Starts the application by handing the process arguments to its delegate.
 */
#include "shell/app/vakoAppDelegate.h"

int main(int argc, char **argv)
{
    return vakoAppDelegate::UIApplicationMain(argc, argv);
}
