# Code-generation options of the production models. Each model must stay one
# plain object: safe to copy and to compute right after construction, with no
# pointers into itself. The vector mode keeps its scratch arrays on the stack
# only while they fit the generator's stack limit; past it (the stereo model at
# 32-sample chunks) they move into the object behind pointers that only
# instanceConstants sets. 16-sample chunks keep both models plain and measured
# fastest for both, a little ahead of the scalar code and of 32-sample chunks
# (benchmarks/); the output is bit-identical to the scalar code's (the
# ModelOptions tests, against the scalar twins built below). The lifecycle
# tests fail if a model stops being plain.
set(HALVERN_FAUST_OPTIONS -vec -vs 16)
