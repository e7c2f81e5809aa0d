Module: Quillon
  {
    Host software of the device programmer.
  }

Dependencies:
  *  kov.vsh
  *  services.vsh

History:
F{20260105T090000} Programming job from the headless host
  F{20260302T090000} Device search, connect scripts and gang devices
  F{20260601T090000} Service components: file logging, settings file, about box
