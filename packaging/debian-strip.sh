#!/bin/sh
# Strips an installed program as Debian's packaging does: symbols, and the
# .comment and .note sections no program needs.
exec strip --remove-section=.comment --remove-section=.note "$@"
