// Filled in with the station link.
