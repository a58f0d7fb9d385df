use crate::config::Settings;

pub fn describe(settings: &Settings) -> String {
    format!(
        "{}:{} x{} ({}s) log {} to {}, tls {} {}",
        settings.host,
        settings.port,
        settings.workers,
        settings.timeout,
        settings.log_level,
        settings.log_file,
        settings.cert,
        settings.key,
    )
}
