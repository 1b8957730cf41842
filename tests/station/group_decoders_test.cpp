// Filled in with the decoders.
