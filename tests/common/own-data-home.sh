#!/bin/sh
# Runs a test program in a data home of its own below the folder given first,
# so that test programs that use the data folder can run side by side.
# usage: own-data-home.sh FOLDER PROGRAM [ARGUMENTS...]
root=$1
shift
mkdir -p "$root" || exit 1
home=$(mktemp -d "$root/home.XXXXXX") || exit 1
XDG_DATA_HOME=$home "$@"
status=$?
rm -rf "$home"
exit $status
