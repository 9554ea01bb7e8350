// Placeholder so the viewer library has a source until the viewer is written.
