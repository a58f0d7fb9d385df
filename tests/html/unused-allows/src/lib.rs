// Two lints named where nothing is found: one a lint, one a name that is
// markup, which the page must show as text.
pub struct Plain { // ordwell: allow(field-leak, <img src=x onerror=alert>)
    pub x: u32,
}
