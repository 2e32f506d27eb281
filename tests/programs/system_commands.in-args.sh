#!/bin/sh
for a in "$@"; do echo "$a"; done > args.out
