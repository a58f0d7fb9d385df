use settings::Config;

pub fn describe(config: &Config) -> String {
    format!(
        "{}:{} x{} ({}s) log {} to {}, tls {} {}",
        config.host(),
        config.port(),
        config.workers(),
        config.timeout(),
        config.log_level(),
        config.log_file(),
        config.cert(),
        config.key(),
    )
}
