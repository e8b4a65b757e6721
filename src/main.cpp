/*
 * Starts the program with the built-in interface and returns its exit status.
 */
#include "kovenamain.h"

int main(int argc, char **argv)
{
    return kovena::kovenaMain(argc, argv, kovena::interfaceUrl());
}
