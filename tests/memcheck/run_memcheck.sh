#!/usr/bin/env bash
# Runs a program under valgrind memcheck and fails on any memory error or
# definite leak: run_memcheck.sh PROGRAM [ARGS...]
set -euo pipefail
exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=yes \
  --quiet "$@"
