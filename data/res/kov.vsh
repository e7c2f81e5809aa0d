Module: Kov
  {
    The component framework: base library, platform, serialization, signals, components.
  }

Dependencies:
  *  kovmva.vsh
  *  kovsl.vsh

History:
F{20251103T090000} Components, signals and slots
  F{20251201T090000} Component bridge between processes
