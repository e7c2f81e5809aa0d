Module: Services
  {
    Service components of the application.
  }

Dependencies:
  *  kovmva.vsh

History:
F{20260601T090000} File logger, settings manager, file access, about box, model test
