# Code-generation options of the production models. The vector mode with
# 32-sample chunks measured fastest of the generator's speed options and its
# output is bit-identical to the scalar code's (benchmarks/, and the
# ModelOptions tests, which compare against the scalar twin built below).
set(HALVERN_FAUST_OPTIONS -vec -vs 32)
