// The held-value reuse keeps each reused value with its argument in the model's
// state, so the sources that recompute instead must come out smaller than the
// scalar code of the production sources. Were they the same size, the
// recomputing sources would no longer replace the reuse, and the bit-exact
// tests of the reuse would compare a model with itself.
#include "dsp407M_recomputing.h"
#include "dsp407M_scalar.h"
#include "dsp407S_recomputing.h"
#include "dsp407S_scalar.h"

static_assert (sizeof (dsp407M_recomputing) < sizeof (dsp407M_scalar),
               "the recomputing mono model keeps held values: its sources reuse them again");
static_assert (sizeof (dsp407S_recomputing) < sizeof (dsp407S_scalar),
               "the recomputing stereo model keeps held values: its sources reuse them again");
