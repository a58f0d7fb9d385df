pub mod store;

/// Whether the first row is cached yet, for the crate's health check.
pub fn is_warm(cache: &store::cache::Cache) -> bool {
    cache.find(0).is_some()
}
